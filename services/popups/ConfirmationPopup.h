#pragma once
// The confirmation popup lives beside its base, the alert.
#include "services/popups/AlertPopup.h"
