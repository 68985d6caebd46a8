/*
 * Gives freed heap memory back to the system through glibc's malloc_trim.
 */
#include "NQProcess.h"

#include <malloc.h>

namespace NQProcess {

void trimWorkingSet()
{
    malloc_trim(0);
}

} // namespace NQProcess
