#include "data/ModeStandings.h"

namespace zelvoria {

ModeStandings ReadModeStandings() {
    // The play modes entry keeps the relaxed-mode setting only: neither the daily challenge's
    // streak nor the endless run's best is kept there yet. Each is read here from PlayModesData
    // once it keeps it, and the statistics screen shows its line from then on.
    return {};
}

} // namespace zelvoria
