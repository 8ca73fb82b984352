#pragma once
inline constexpr int Faktor = 2;
