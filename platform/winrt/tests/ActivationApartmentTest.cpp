// Component classes are activated inside the calling thread's apartment:
// a thread that never called OleInitialize gets nothing, as a component
// call there would fail, and each thread counts its own calls.
#include "platform/win32/WinOle.h"
#include "platform/winrt/WinRtActivation.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

const wchar_t* const kClass = L"KapViewer.Tests.ApartmentElement";

TEST(ActivationApartment, ActivationNeedsTheThreadsOwnApartment)
{
    KvRegisterActivatableClass(kClass, [] { return new IKvXamlElement; });
    ASSERT_EQ(OleInitialize(nullptr), S_OK);
    IKvXamlElement* pHere = KvActivateInstance(kClass);
    EXPECT_NE(pHere, nullptr);
    if (pHere)
        pHere->Release();

    std::thread([] {
        EXPECT_EQ(KvGetApartmentCount(), 0);
        IKvXamlElement* p = reinterpret_cast<IKvXamlElement*>(1);
        EXPECT_EQ(KvActivateInstance(kClass, &p), CO_E_NOTINITIALIZED);
        EXPECT_EQ(p, nullptr);
        EXPECT_EQ(KvActivateInstance(kClass), nullptr);

        const HRESULT aResults[] = {OleInitialize(nullptr), OleInitialize(nullptr)};
        EXPECT_EQ(aResults[0], S_OK);
        EXPECT_EQ(aResults[1], S_FALSE);
        EXPECT_EQ(KvGetApartmentCount(), 2);
        EXPECT_EQ(KvActivateInstance(kClass, &p), S_OK);
        ASSERT_NE(p, nullptr);
        p->Release();
        EXPECT_EQ(KvActivateInstance(L"KapViewer.Tests.NoSuchClass", &p), REGDB_E_CLASSNOTREG);
        OleUninitialize();
        EXPECT_EQ(KvCheckApartment(), S_OK);
        OleUninitialize();
        OleUninitialize();  // one too many does nothing
        EXPECT_EQ(KvGetApartmentCount(), 0);
        EXPECT_EQ(KvActivateInstance(kClass), nullptr);
    }).join();

    // The other thread's calls left this thread's apartment alone.
    EXPECT_EQ(KvGetApartmentCount(), 1);
    EXPECT_EQ(OleInitialize(reinterpret_cast<void*>(1)), E_INVALIDARG);
    OleUninitialize();
    KvUnregisterActivatableClass(kClass);
}

} // namespace
