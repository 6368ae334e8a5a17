#include "garment/records.h"
