// Entry of the command-line program.
int main() { return 0; }
