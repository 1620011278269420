#pragma once
// ZoPageIndicator: what a scroll list tells the optional control that shows
// its pages (dots, a bar): how many there are, which one is shown, and whether
// it is worth showing at all (only with more than one page).

class ZoPageIndicator {
 public:
  virtual ~ZoPageIndicator() = default;
  virtual void setPageCount(int count) = 0;
  virtual void selectPage(int page) = 0;
  virtual void setIndicatorVisible(bool visible) = 0;
};
