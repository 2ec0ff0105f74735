#include "bench/fullsize/listfloors.h"

namespace ListFloors {
const Table &office()
{
    static const Table floors;
    return floors;
}
}
