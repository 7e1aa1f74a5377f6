#include "platform/brelutils/LMWebTypes.h"

const std::map<int, LMWebTypeStruct>& GetLMWebTypes()
{
    static const std::map<int, LMWebTypeStruct> mapTypes = {
        {LMWEB_8, {"LM8", "Metal web 8\"", 8, 203}},
        {LMWEB_9, {"LM9", "Metal web 9\"", 9, 229}},
        {LMWEB_10, {"LM10", "Metal web 10\"", 10, 254}},
        {LMWEB_12, {"LM12", "Metal web 12\"", 12, 305}},
        {LMWEB_14, {"LM14", "Metal web 14\"", 14, 356}},
        {LMWEB_16, {"LM16", "Metal web 16\"", 16, 406}},
        {LMWEB_14PLUS, {"LM14Plus", "Metal web 14\" Plus", 14, 360}},
    };
    return mapTypes;
}

int GetLMWebTypeFromWidth(int nWidth, int nDefault)
{
    for (const auto& [nType, type] : GetLMWebTypes())
        if (type.nHeightMm == nWidth)
            return nType;
    return nDefault;
}
