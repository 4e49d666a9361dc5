#pragma once

#include "text/model/Tail.h"
