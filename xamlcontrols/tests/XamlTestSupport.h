// Shared fixture of the component's tests: the thread's apartment, the
// dispatcher's queued work run on request, and activation by full name.
#pragma once

#include "platform/win32/WinOle.h"
#include "platform/winrt/WinRtActivation.h"
#include "platform/winrt/WinRtDispatcher.h"
#include "platform/winrt/WinRtMarkup.h"
#include "platform/winrt/WinRtXaml.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace xamltest {

// One reference to an activated instance, released with the holder.
struct Instance
{
    IKvXamlElement* p = nullptr;
    explicit Instance(const std::wstring& strShortName)
    {
        const HRESULT hr = KvActivateInstance(L"QelBrelXamlControls." + strShortName, &p);
        EXPECT_EQ(hr, S_OK) << "activating " << std::string(strShortName.begin(), strShortName.end());
    }
    ~Instance()
    {
        if (p)
            p->Release();
    }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    IKvXamlElement* operator->() const { return p; }
    template <class T>
    T* as() const { return dynamic_cast<T*>(p); }
};

// Shows the element in a root of its own, as an island does, and lets its
// Loading and Loaded events run.
inline void vEnterTree(IKvXamlElement* p)
{
    p->SetXamlRoot(std::make_shared<KvXamlRoot>(nullptr));
    KvDispatcherRunPending();
}

class XamlTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr))); }
    void TearDown() override
    {
        KvDispatcherRunPending();
        OleUninitialize();
    }
};

} // namespace xamltest
