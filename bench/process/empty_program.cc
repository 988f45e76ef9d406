// The start-up reference: a C++ program that does nothing, linked like quadratic.
int main() { return 0; }
