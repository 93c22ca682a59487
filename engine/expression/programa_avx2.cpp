// The block runs of the derived program built for processors with AVX2 and FMA: their loops work
// on four points at once. programa.cpp takes this copy where the processor has both.
#define DORVALIS_SOLO_BLOQUES
#include "engine/expression/ejecucion.h"

namespace dorvalis::pasos {

extern const CopiaEjecucion CopiaAvx2 = {&CorreBloques};

}  // namespace dorvalis::pasos
