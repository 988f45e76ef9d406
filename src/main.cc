// Placeholder until the dialogue lands: builds, does nothing.
int main() { return 0; }
