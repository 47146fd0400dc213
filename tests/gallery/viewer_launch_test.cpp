// The viewer's command line for every display mode, and how it is started.
#include "tests/gallery/gallery_fixture.h"

namespace vespra::testing {
namespace {
}  // namespace
}  // namespace vespra::testing
