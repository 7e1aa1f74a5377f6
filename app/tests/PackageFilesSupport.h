// The installed files a viewer package carries besides the project: the
// bitmaps of the program folder and the sheet and language files of the
// system folder, as a fresh project names them.
#pragma once

#include "app/KapDoc.h"
#include "app/RProjectData.h"
#include "runtime/tests/DriverTestSupport.h"

#include <string>

class PackageDriverTest : public RuntimeDriverTest
{
protected:
    void SetUp() override
    {
        RuntimeDriverTest::SetUp();
        InstallPackageFiles();
    }
    void InstallPackageFiles()
    {
        CKapDoc doc;
        for (const char* psz : {"plate01.bmp", "plate02.bmp", "plate03.bmp", "plate04.bmp", "plywood.bmp"})
            WriteHostFile(DrivePath(std::string("c/kap/exe/") + psz), "BM");
        for (int n : {4, 5, 6, 8, 7, 16, 10, 11, 13, 14, 15, 20, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37})
            if (!doc.strGetCommonText(n).IsEmpty())
                WriteHostFile(DrivePath(std::string("c/kap/exe/") + (LPCTSTR)doc.strGetCommonText(n)), "BM");
        const CRPrint& print = doc.pGetProjectData()->m_print;
        for (const CString& str : {print.GetText(0), print.GetText(2), print.strFrameFile})
            if (!str.IsEmpty())
                WriteHostFile(DrivePath(std::string("c/kap/sys/") + (LPCTSTR)str), "sheet");
        WriteHostFile(DrivePath(std::string("c/kap/sys/lang_") + (LPCTSTR)print.strLanguage + ".int"), "lang");
    }
};
