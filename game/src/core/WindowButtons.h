// The buttons that a choice, a message or a confirmation window answers to,
// by their numbers in the key input.
#pragma once

constexpr int CONFIRM_BUTTON = 0;
constexpr int CANCEL_BUTTON = 1;
