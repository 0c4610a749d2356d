#pragma once
// Starts the ad manager from code.
namespace Quvel {

class Runner {
public:
    // Creates a scene object "[AdsManager]" carrying an AdsManager (which destroys itself again when
    // a manager already runs).
    static void Run();
};

} // namespace Quvel
