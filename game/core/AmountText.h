#pragma once
// Amounts as the HUD and the labels show them: up to four digits in full ("9999"), then shortened
// with a suffix and one decimal below 100 of it ("12.3K", "123K", "1.2M", "20B"), rounded down so
// a label never shows more than there is. At most five characters, so a six-digit amount keeps to
// one line.
#include <cstdint>
#include <string>

std::string AmountText(std::int64_t amount);
