/** The version of the library. */
#ifndef MOX_VERSION_H
#define MOX_VERSION_H

#include "mox/types.h"

typedef struct MoxLibVersion {
  int major;
  int minor;
  int update;
  int build;
  char targetCpu[4]; /**< The code of the processor family that the library is built for. */
  const char* name;
  const char* version;
  const char* buildDate;
} MoxLibVersion;

/** Returns a constant record, which the caller must not release. */
MOX_API const MoxLibVersion* MOX_CALL moxsGetLibVersion(void);

#endif
