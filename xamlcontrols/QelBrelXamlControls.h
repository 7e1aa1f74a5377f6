// The interfaces of the component's runtime classes, as a host sees them:
// it activates a class by its full name ("QelBrelXamlControls.<Class>") and
// reaches these interfaces on the instance or its factory with dynamic_cast.
// Nothing here is code of the component; it is its contract.
#pragma once

#include "platform/winrt/WinRtActivation.h"

#include <string>

namespace QelBrelXamlControls {

// Statics of "QelBrelXamlControls.App", offered by its factory.
class IAppStatics
{
public:
    // The component's string stored under the key; empty for a key it lacks.
    virtual std::wstring GetResourceString(const std::wstring& strKey) = 0;

protected:
    ~IAppStatics() = default;
};

// "QelBrelXamlControls.KapTabView": the document tab strip.
class IKapTabView
{
public:
    // The markup's tab view, or null; no reference is added.
    virtual IKvXamlElement* GetFileTabView() = 0;
    virtual void PutFileTabView(IKvXamlElement* pTabView) = 0;

protected:
    ~IKapTabView() = default;
};

// "QelBrelXamlControls.ImageComboBoxItem": an entry of an image combo box.
class IImageComboBoxItem
{
public:
    virtual std::wstring GetItemText() = 0;
    virtual void PutItemText(const std::wstring& strText) = 0;
    // The stored bitmap image, or null; no reference is added.
    virtual IKvXamlElement* GetItemImage() = 0;
    // Keeps the image only when it is a bitmap image; anything else clears it.
    virtual void PutItemImage(IKvXamlElement* pImage) = 0;
    virtual std::wstring GetTag() = 0;
    virtual void PutTag(const std::wstring& strTag) = 0;

protected:
    ~IImageComboBoxItem() = default;
};

} // namespace QelBrelXamlControls
