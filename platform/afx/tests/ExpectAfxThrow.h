#pragma once
// The framework throws its exceptions made with new and the code that
// catches one frees it; a test expecting a throw is such a catcher.
#include "platform/afx/AfxException.h"

#include <gtest/gtest.h>

namespace kvtest
{
template <class TException, class TStatement>
testing::AssertionResult bThrowsAfx(TStatement statement)
{
    try
    {
        statement();
    }
    catch (CException* e)
    {
        const bool bExpected = dynamic_cast<TException*>(e) != nullptr;
        CRuntimeClass* pClass = e->GetRuntimeClass();
        e->Delete();
        if (bExpected)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "threw " << pClass->m_lpszClassName << " instead";
    }
    return testing::AssertionFailure() << "threw nothing";
}
} // namespace kvtest

// As EXPECT_THROW(statement, TException*), freeing what was thrown.
#define EXPECT_AFX_THROW(statement, TException) \
    EXPECT_TRUE(kvtest::bThrowsAfx<TException>([&] { statement; })) << #statement
