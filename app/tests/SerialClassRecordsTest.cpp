// Classes the project file names by class record: each must be found by its
// stored name with its schema, and created from it, or a file naming it
// cannot be read.
#include <gtest/gtest.h>

#include "drawing/RSnapMode.h"
#include "loads/RHoistLoadLine.h"
#include "printing/RCutData.h"
#include "printing/RPrintSettings.h"
#include "platform/afx/AfxTempl.h"

#include <memory>

TEST(SerialClassRecords, FoundByNameWithSchemaOneAndCreatedFromIt)
{
    struct Case
    {
        const char* pszName;
        CRuntimeClass* pClass;
    };
    const Case cases[] = {
        {"CRCutData", RUNTIME_CLASS(CRCutData)},
        {"CRRovingLoadLine", RUNTIME_CLASS(CRRovingLoadLine)},
        {"CRPrintSettings", RUNTIME_CLASS(CRPrintSettings)},
        {"CRSnapMode", RUNTIME_CLASS(CRSnapMode)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        EXPECT_STREQ(c.pClass->m_lpszClassName, c.pszName);
        EXPECT_EQ(CRuntimeClass::FromName(c.pszName), c.pClass);
        EXPECT_EQ(c.pClass->m_wSchema, 1u);
        std::unique_ptr<CObject> pObject(CRuntimeClass::CreateObject(c.pszName));
        ASSERT_NE(pObject, nullptr);
        EXPECT_TRUE(pObject->IsKindOf(c.pClass));
    }
}

TEST(SerialClassRecords, ManualCutsCopiedIntoTheTrussListKeepTheirValues)
{
    CArray<CRCutData, const CRCutData&> aCuts;
    aCuts.Add(CRCutData(125.5, 30.0, 1));
    CRCutData copy;
    copy = aCuts[0];
    EXPECT_EQ(copy.m_dDist, 125.5);
    EXPECT_EQ(copy.m_dAngle, 30.0);
    EXPECT_EQ(copy.m_nEnd, 1);
}
