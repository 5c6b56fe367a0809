#pragma once
// The service registry: the long-lived managers, reached from anywhere. It holds nothing itself; each
// manager registers itself when its object is created, and start-up (CreateLongLivedManagers) creates
// them all before the first scene runs. A getter never gives null: asking for a manager that is not
// there is a wiring fault, so it logs the manager's name and aborts, in every build.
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
