// The export file types are offered only for installed exporters, and the
// Revit exporter's input goes to the registry.
#include "runtime/tests/RuntimeTestSupport.h"

#include "app/KapApp.h"
#include "platform/afx/ui/AfxWin.h"
#include "platform/win32/WinError.h"
#include "platform/win32/WinRegistry.h"
#include "platform/win32/ui/WinResource.h"
#include "runtime/Exporters.h"
#include "runtime/FileHelpers.h"
#include "runtime/SettingsFiles.h"

namespace {

class ExportersTest : public RuntimeDrivesTest
{
protected:
    void SetUp() override
    {
        RuntimeDrivesTest::SetUp();
        vUseResourceLibrary();
    }
    static void SetValue(const char* pszKey, const char* pszName, const char* pszText)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, pszKey, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr),
                  ERROR_SUCCESS);
        RegSetValueEx(hKey, pszName, 0, REG_SZ, reinterpret_cast<const BYTE*>(pszText), DWORD(strlen(pszText) + 1));
        RegCloseKey(hKey);
    }
    static void SetDword(const char* pszKey, const char* pszName, DWORD dwValue)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, pszKey, 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr),
                  ERROR_SUCCESS);
        RegSetValueEx(hKey, pszName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof dwValue);
        RegCloseKey(hKey);
    }
};

TEST_F(ExportersTest, ToolsWithoutRegistryValuesLieBesideTheProgram)
{
    const CString strFolder = strBesideProgram("");
    ASSERT_EQ(strFolder.Right(1), CString("\\"));
    EXPECT_EQ(strGetObjExporterPath(), strFolder + "Qel OBJ Exporter.exe");
    EXPECT_EQ(strGetRevitExporterPath(), strFolder + "Qel Revit Exporter.exe");
    EXPECT_EQ(strGetIfcToolPath(), strFolder + "Qel BrelRoof IFC ImportExport.exe");
    CString strFilter = "unchanged";
    EXPECT_FALSE(bGetIfcFilter(strFilter));
    EXPECT_FALSE(bGetObjFilter(strFilter));
    EXPECT_FALSE(bGetFaldrinFilter(strFilter));
    EXPECT_EQ(strFilter, CString("unchanged"));
    EXPECT_EQ(nReadRegistryDword("Software\\Qel\\Roof\\", "DXXFiles", 5), 5u);
}

TEST_F(ExportersTest, InstalledToolsOfferTheirFileTypes)
{
    WriteHostFile(DrivePath("c/tools/ifc.exe"), "");
    WriteHostFile(DrivePath("c/tools/obj.exe"), "");
    WriteHostFile(DrivePath("c/tools/revit.exe"), "");
    SetValue("Software\\Qel\\IFC ImportExport", "Path", "C:\\tools\\ifc.exe");
    SetValue("Software\\Qel\\OBJ File Export", "Path", "C:\\tools\\obj.exe");
    SetValue("Software\\Qel\\Revit Output", "Path", "C:\\tools\\revit.exe");
    CString strFilter;
    EXPECT_TRUE(bGetIfcFilter(strFilter));
    EXPECT_EQ(strFilter, CString("IFC file (*.ifc)|*.ifc|"));
    EXPECT_TRUE(bGetObjFilter(strFilter));
    EXPECT_EQ(strFilter, CString("OBJ file (*.zip)|*.zip|"));
    // The Revit exporter alone is not enough: it needs the model converter.
    EXPECT_FALSE(bGetRevitFilter(strFilter));

    setenv("KV_EXPORTERS_TEST", "C:\\kap", 1);
    WriteHostFile(DrivePath("c/settings/KapViewerSetup.ini"), "[Directories]\r\nEXE=%KV_EXPORTERS_TEST%\\exe\r\n");
    WriteHostFile(DrivePath("c/kap/exe/Qel BrelRoof Faldrin ImportExport.exe"), "");
    EXPECT_TRUE(bGetFaldrinFilter(strFilter));
    EXPECT_EQ(strFilter, CString("Quillet (*.hmm)|*.hmm|"));
    SetDword("Software\\Qel\\Roof\\", "DXXFiles", 1);
    EXPECT_TRUE(bGetFaldrinFilter(strFilter));
    EXPECT_EQ(strFilter, CString("Quillet (*.hmm)|*.hmm|Quillet (*.dxx)|*.dxx|"));
    EXPECT_TRUE(bGetRevitFilter(strFilter));
    EXPECT_EQ(strFilter, CString("Revit file (*.rvt)|*.rvt|"));
    unsetenv("KV_EXPORTERS_TEST");
}

TEST_F(ExportersTest, RevitOutputSettingsAndLibraryFolder)
{
    ASSERT_TRUE(bWriteRevitOutputSettings("C:\\jobs\\a.hmm", "C:\\jobs\\a.rvt", ""));
    CString str;
    EXPECT_TRUE(bGetRegistryString("Software\\Qel\\Revit Output", "HMMLocation", str));
    EXPECT_EQ(str, CString("C:\\jobs\\a.hmm"));
    EXPECT_TRUE(bGetRegistryString("Software\\Qel\\Revit Output", "ExportLocation", str));
    EXPECT_EQ(str, CString("C:\\jobs\\a.rvt"));
    EXPECT_FALSE(bGetRegistryString("Software\\Qel\\Revit Output", "RFALibraryLocation", str));
    ASSERT_TRUE(bWriteRevitOutputSettings("C:\\jobs\\b.hmm", "C:\\jobs\\b.rvt", "C:\\rfa"));
    EXPECT_TRUE(bGetRegistryString("Software\\Qel\\Revit Output", "RFALibraryLocation", str));
    EXPECT_EQ(str, CString("C:\\rfa"));

    WriteHostFile(DrivePath("c/settings/KapViewerSetup.ini"), "[Directories]\r\nLibrary=C:\\rfa\r\n");
    EXPECT_EQ(strGetRevitLibraryFolder(), CString());
    EXPECT_FALSE(bHasRevitLibraryFolder());
    CKapApp app;
    EXPECT_EQ(strGetRevitLibraryFolder(), CString("C:\\rfa"));
    EXPECT_TRUE(bHasRevitLibraryFolder());
}

} // namespace
