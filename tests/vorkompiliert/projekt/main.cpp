/*
 * Twips::ProPixel is not declared here, so the build must supply a header declaring it.
 */
#include <cstdio>

int main()
{
    std::printf("%g\n", Twips::ProPixel);
}
