#include "bench/fullsize/listfloors.h"

namespace ListFloors {
const Table &frontDesk()
{
    static const Table floors;
    return floors;
}
}
