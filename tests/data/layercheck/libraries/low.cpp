// low.cpp: the fixture library of the lower layer, which calls a function of the upper one.
namespace layercheck_fixture {

int high_answer();

int low_answer() { return high_answer() + 1; }

}  // namespace layercheck_fixture
