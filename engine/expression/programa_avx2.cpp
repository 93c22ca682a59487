// The runs of the derived program built for processors with AVX2 and FMA: the block loops work
// on four points at once, and the whole powers and their chain are computed inside the one-point
// run instead of being called. programa.cpp takes this copy where the processor has both.
#include "engine/expression/ejecucion.h"

namespace dorvalis::pasos {

extern const CopiaEjecución CopiaAvx2 = {&Ejecuta, &CorreBloques};

}  // namespace dorvalis::pasos
