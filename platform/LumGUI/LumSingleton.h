/*
 * Gives each type T one instance, built on the first call.
 */
#pragma once

namespace LumGUI {

template <typename T> class LumSingleton
{
public:
    static T* Instance()
    {
        static T s_instance;
        return &s_instance;
    }
};

} // namespace LumGUI
