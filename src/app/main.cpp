#include <cstdio>

int main() {
  std::puts("Tallowmere");
  return 0;
}
