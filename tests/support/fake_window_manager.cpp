#include "fake_window_manager.h"
