// The settings object the roof wizard exchanges with the roof settings
// control: the project's wall types and the wall placement values of its
// wall page, built from the project and applied back to it.
#pragma once

#include "platform/winrt/Json.h"

class CKapDoc;
class CRWallTypeAr;
class IKvXamlElement;

// The key of the wall page's member in the settings object.
extern const wchar_t* const pszRoofSettingsWallPage;

// Without a document the object stays empty.
void vBuildRoofSettings(CKapDoc* pDoc, JsonObject& settings);
// One name and one data member per wall type, in array order.
void vWallTypesToJson(const CRWallTypeAr& aTypes, JsonArray& names, JsonObject& data);
// The wall page read back into the active project.
void vApplyRoofSettings(const JsonObject& settings);
// Updates the wall types named, and appends those the array lacks; the
// others stay as they are.
void vWallTypesFromJson(const JsonArray& names, const JsonObject& data, CRWallTypeAr& aTypes);

// From now on, whenever the roof settings control shows its wall page, that
// page's archive buttons read wall types from the wall archive into the page
// and save the page's wall types to it; the project itself is not changed.
void vConnectWallPageArchive(IKvXamlElement* pRoofSettings);
