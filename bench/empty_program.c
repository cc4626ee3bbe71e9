/* The floor of the one-shot benchmark: a C program that does nothing, linked like any other. */
int main(void) { return 0; }
