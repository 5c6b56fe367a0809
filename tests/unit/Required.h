#pragma once
// For test helpers that look something up and hand back a reference to it. ASSERT_ cannot end a test
// from a function that returns a value, and carrying on would dereference null and take the whole test
// binary down with every test after it. Required records the failure and ends the test with an
// exception, which the test runner reports as a failure of that one test.
#include <gtest/gtest.h>

#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/SceneGraph.h"

class MissingInTest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
T& Required(T* found, const std::string& what, std::source_location at = std::source_location::current()) {
    if (!found) {
        ADD_FAILURE_AT(at.file_name(), static_cast<int>(at.line())) << what << " is missing";
        throw MissingInTest(what + " is missing");
    }
    return *found;
}

// The same for the two lookups the tests make most: an object named under a root, and a part of one.
inline platform::GameObject& RequiredDescendant(platform::GameObject& root, std::string_view name,
                                                std::source_location at = std::source_location::current()) {
    return Required(root.FindDescendant(name), "'" + std::string(name) + "' under '" + root.Name() + "'", at);
}

template <class C>
C& RequiredComponent(const platform::GameObject& o, std::source_location at = std::source_location::current()) {
    return Required(o.GetComponent<C>(), "the " + std::string(typeid(C).name()) + " of '" + o.Name() + "'", at);
}
