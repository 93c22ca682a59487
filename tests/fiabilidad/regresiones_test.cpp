// What the fuzzers found, one row per fault: the input and the answer or message it must give.
#include <gtest/gtest.h>

namespace dorvalis {
namespace {

}  // namespace
}  // namespace dorvalis
