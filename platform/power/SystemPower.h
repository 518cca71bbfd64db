#pragma once

#include "platform/power/Power.h"

#include <memory>

// The real power control of this machine (systemd-logind). Never used by tests.
std::unique_ptr<Power> CreateSystemPower();
