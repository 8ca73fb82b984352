/*
 * inline constexpr lets both translation units include Wert without duplicate definitions.
 */
#pragma once
inline constexpr int Wert = 15;
