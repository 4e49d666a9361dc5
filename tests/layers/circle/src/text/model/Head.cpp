#include "text/model/Head.h"
