// TPageControl and TTabSheet: tabbed pages whose indexes stay fixed while tabs hide.
#pragma once

#include "platform/vcl/control.h"

class TPageControl;

class TTabSheet : public TWinControl {
 public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;

  // Giving a sheet a page control as parent adds it as that control's last page.
  void SetParent(TWinControl* parent) override;
  TPageControl* PageControl() const;
  void SetPageControl(TPageControl* pageControl);
  // Hiding the tab keeps every page's index.
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool visible);
  int PageIndex() const;

 protected:
  String GetWindowText() const override;
  void SetWindowText(const String& s) override;
  void ApplyVisibility() override {}
  void ApplyColor() override;

 private:
  bool tabVisible_ = true;
};

class TPageControl : public TWinControl {
 public:
  explicit TPageControl(TComponent* AOwner);

  int PageCount() const;
  TTabSheet* Pages(int index) const;
  // Changing the page from code fires nothing.
  TTabSheet* ActivePage() const;
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int index);
  int TabHeight() const { return tabHeight_; }
  void SetTabHeight(int height);
  int TabWidth() const { return tabWidth_; }
  void SetTabWidth(int width);

  // The user chose another tab.
  TNotifyEvent OnChange;

  // Library internals for the sheets.
  void AddSheet(TTabSheet* sheet);
  void RemoveSheet(TTabSheet* sheet);
  void ShowTab(TTabSheet* sheet, bool visible);
  void SetTabCaption(TTabSheet* sheet, const String& caption);

 private:
  void ApplyTabSize();

  int tabHeight_ = 0;
  int tabWidth_ = 0;
  bool settingPage_ = false;
};
