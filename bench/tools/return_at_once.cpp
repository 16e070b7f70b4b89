// return_at_once.cpp: a main that returns at once. Linked with the whole application it is the floor of
// every start (loading the libraries, relocating the executable, its static initialisers and the
// process's end); linked with the application's shared libraries alone it is the floor those set.
int main() { return 0; }
