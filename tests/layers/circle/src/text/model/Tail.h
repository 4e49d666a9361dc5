#pragma once

#include "text/model/Head.h"
