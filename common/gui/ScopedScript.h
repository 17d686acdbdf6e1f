#pragma once

namespace qorva {

// Base of the test scripts of the GUI seams: while an object of type T lives, it is the active
// script of its seam; scripts nest, and the innermost one answers. Not copyable.
template <typename T>
class ScopedScript {
public:
    ScopedScript(const ScopedScript &) = delete;
    ScopedScript &operator=(const ScopedScript &) = delete;
    static T *active() { return slot(); }

protected:
    ScopedScript() : m_outer(slot()) { slot() = static_cast<T *>(this); }
    ~ScopedScript() { slot() = m_outer; }

private:
    static T *&slot()
    {
        static T *s = nullptr;
        return s;
    }
    T *m_outer;
};

} // namespace qorva
