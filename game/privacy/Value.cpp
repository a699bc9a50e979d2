#include "game/privacy/Value.h"
