// The project's load units: conversion both ways, names, decimals, the
// stored form and the force-unit text built on it.
#include <gtest/gtest.h>

#include "loads/RUnit.h"
#include "platform/afx/AfxArchive.h"
#include "platform/afx/AfxException.h"
#include "platform/afx/AfxFile.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/ui/WinResource.h"
#include "runtime/DisplayTexts.h"

namespace {

class UnitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The static handle loads the library once per process, while the resource handle is set
        // again before each test.
        static HMODULE s_hLibrary = LoadLibrary("KapViewer_Brel.dll");
        ASSERT_NE(s_hLibrary, nullptr);
        AfxSetResourceHandle(s_hLibrary);
    }
};

TEST_F(UnitTest, KilonewtonsUntilSwitchedToNewtons)
{
    CRUnit unit;
    // Neither expected pair contains -1, so a call that leaves its outputs untouched fails.
    short nMin = -1, nMax = -1;
    EXPECT_TRUE(unit.bIsBaseUnit(false));
    EXPECT_EQ(unit.dConvert(0, 1500.0, true), 1.5);
    EXPECT_EQ(unit.dConvert(0, 2.5, false), 2500.0);
    unit.vGetDecimals(0, nMin, nMax);
    EXPECT_EQ(nMin, 2);
    EXPECT_EQ(nMax, 3);
    EXPECT_EQ(unit.strGetUnitName(0), CString("kN/m\xb2"));
    EXPECT_EQ(strGetForceUnit(unit, FALSE), CString("kN"));
    EXPECT_EQ(strGetForceUnit(unit, TRUE), CString("kN/m"));

    // Unit 1 is newtons: 1500 passes through unchanged, where unit 0 divided it by 1000.
    unit.vSetUnit(0, 1);
    EXPECT_FALSE(unit.bIsBaseUnit(false));
    EXPECT_TRUE(unit.bIsBaseUnit(true));
    EXPECT_EQ(unit.dConvert(0, 1500.0, true), 1500.0);
    EXPECT_EQ(unit.dConvert(0, 2.5, false), 2.5);
    unit.vGetDecimals(0, nMin, nMax);
    EXPECT_EQ(nMin, 0);
    EXPECT_EQ(nMax, 1);
    EXPECT_EQ(unit.strGetUnitName(0), CString("N/m\xb2"));
    EXPECT_EQ(strGetForceUnit(unit, TRUE), CString("N/m"));

    CStringArray arNames;
    arNames.Add("first");
    // The names are appended, so "first" plus two units makes three and the caller's entry keeps
    // its place.
    unit.vGetUnitNames(0, arNames);
    ASSERT_EQ(arNames.GetSize(), 3);
    EXPECT_EQ(arNames[0], CString("first"));

    bool bThrown = false;
    try
    {
        unit.nGetUnit(1);
    }
    catch (CInvalidArgException* e)
    {
        // MFC exceptions are thrown by pointer and released with Delete.
        bThrown = true;
        e->Delete();
    }
    EXPECT_TRUE(bThrown);
}

TEST_F(UnitTest, StoredUnitsBeyondTheKnownOnesAreSkipped)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // A count of 3, the units 1, 0 and 1, then a marker. All three units must be read, or the
        // marker would come back as 0 or 1 instead of 77.
        ar << int(3) << int(1) << int(0) << int(1) << int(77);
        ar.Close();
    }
    file.SeekToBegin();
    CRUnit unit;
    {
        CArchive ar(&file, CArchive::load);
        unit.Serialize(ar);
        int nAfter = 0;
        ar >> nAfter;
        EXPECT_EQ(nAfter, 77);
        ar.Close();
    }
    EXPECT_EQ(unit.nGetUnit(0), 1);

    CMemFile out;
    {
        CArchive ar(&out, CArchive::store);
        unit.Serialize(ar);
        ar.Close();
    }
    // Two 4-byte integers, the count and one unit: the surplus units that were read are not
    // written back.
    EXPECT_EQ(out.GetLength(), 8u);
}

} // namespace
