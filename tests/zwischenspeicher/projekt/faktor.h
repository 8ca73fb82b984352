/*
 * Faktor is 2, included by zwei.cpp but not by main.cpp.
 */
#pragma once
constexpr int Faktor = 2;
