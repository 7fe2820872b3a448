#include "gameplay/MeshFilter.h"
