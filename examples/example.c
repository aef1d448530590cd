#include <mox/mox.h>
#include <stdio.h>

int main(void) {
  const MoxLibVersion* version = moxsGetLibVersion();
  printf("%s %s\n", version->name, version->version);
  return 0;
}
