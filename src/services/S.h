#pragma once
// The service registry: the long-lived managers, reached from anywhere. It holds nothing itself; each
// manager registers itself when its object is created, and a getter gives nullptr until then.
class VariableManager;
class PrefabManager;
class AudioManager;
class AdMobManager;

class S {
public:
    static ::VariableManager* VariableManager();
    static ::PrefabManager* PrefabManager();
    static ::AudioManager* AudioManager();
    static ::AdMobManager* AdManager();
};
