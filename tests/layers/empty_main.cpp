// A program that does nothing: linked with one layer's library whole and
// only the layers below it, it builds only if that layer calls nothing above.
int main() { return 0; }
