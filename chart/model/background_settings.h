// TBakGndImg: the settings of a chart area's background, a picture from a
// file (placed, stretched or tiled) or, without one, a coloured part of the
// chart area in world coordinates. Drawing belongs to the chart.
#pragma once

#include <string>

#include "base/enums.h"
#include "base/owner_binding.h"
#include "chart/model/chart_enums.h"
#include "platform/model/persistent.h"
#include "platform/raster/graphics.h"

namespace zelk {

class TBakGndImg : public TPersistent {
 public:
  ZELK_DECLARE_CLASS(TBakGndImg)
  TBakGndImg() = default;
  TBakGndImg(const TBakGndImg&) = delete;
  TBakGndImg& operator=(const TBakGndImg&) = delete;

  // The picture's file; empty: none. Without IncludePath only the file-name
  // part is kept (what follows the last '/', '\' or ':').
  const std::string& Name() const { return name_; }
  void SetName(const std::string& v);
  // Switching it off cuts the current Name to its file-name part.
  bool IncludePath() const { return includePath_; }
  void SetIncludePath(bool v);
  TBkgFill FillMode() const { return fillMode_; }
  void SetFillMode(TBkgFill v);
  TBGAreaMode AreaMode() const { return areaMode_; }
  void SetAreaMode(TBGAreaMode v);
  TColor AreaColor() const { return areaColor_; }
  void SetAreaColor(TColor v);
  // Corners of the coloured part, world coordinates of the active layer.
  // Non-finite values are ignored.
  double AreaLeft() const { return areaLeft_; }
  void SetAreaLeft(double v);
  double AreaRight() const { return areaRight_; }
  void SetAreaRight(double v);
  double AreaTop() const { return areaTop_; }
  void SetAreaTop(double v);
  double AreaBottom() const { return areaBottom_; }
  void SetAreaBottom(double v);

  // Not published.
  TNotifyEvent OnChange;
  // A chart binds its own object: it then always reports to it.
  void BindOwner(std::weak_ptr<void> Alive, std::function<void()> Changed) { owner_.Bind(std::move(Alive), std::move(Changed)); }

  // Copies every setting; an unbound target also takes the source's
  // OnChange handler. Fires nothing.
  void Assign(const TPersistent& Source) override;
  using TPersistent::Assign;

 private:
  void Changed();

  std::string name_;
  bool includePath_ = false;
  TBkgFill fillMode_ = bfStretch;
  TBGAreaMode areaMode_ = bamNone;
  TColor areaColor_ = 0xDDDDDD;
  double areaLeft_ = -1.0;
  double areaRight_ = 1.0;
  double areaTop_ = 1.0;
  double areaBottom_ = -1.0;
  TOwnerBinding owner_;
};

// The part of a path after its last '/', '\' or ':'.
std::string FileNamePart(const std::string& Path);

}  // namespace zelk
