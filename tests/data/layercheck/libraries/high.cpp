// high.cpp: the fixture library of the upper layer, which defines the function the lower one calls.
namespace layercheck_fixture {

int high_answer() { return 42; }

}  // namespace layercheck_fixture
