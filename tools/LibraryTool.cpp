// Placeholder until the library tool lands.
int main() { return 2; }
