// An empty program that a library free of Qt is linked into whole, so that every symbol
// it uses must come from itself or from the libraries it declares.
int main()
{
    return 0;
}
