/*
 * Supplies the fixed rows of the tips table, ignoring the language name.
 */
#include "data/tips_template.h"

namespace {

// Uses the key for the title too. The values are matched by position, so they must follow the
// member order key, title, text.
TipsTemplate tip(const char* key, const char* text) { return {key, key, text}; }

}  // namespace

std::vector<TipsTemplate> TipsTemplate::makeRows(const std::string& /*language*/) {
  return {
      tip("tips01", "楼层越高，金币越多哟~"),
      tip("tips02", "不完美的落砖会加快游戏速度滴~"),
      tip("tips03", "建造更高的塔获取更多金币吧！"),
      tip("tips04", "记得使用辅助道具，它们会很有用处的！"),
      tip("tips05", "完美的楼层会奖励10倍的金币！"),
      tip("tips06", "得分不满意？撤销重建吧！"),
      tip("tips07", "眼疾手快，楼层越搭越高！"),
      tip("tips08", "关注游戏更新，获得更多塔型！"),
      tip("tips09", "别忘了分享你所建的塔噢！"),
      tip("tips10", "我国最高建筑是上海中心大厦，632米高！"),
      tip("tips11", "世界最高建筑前20名，有半数在中国！"),
      tip("tipStart", "点击屏幕开始游戏哟~"),
      tip("tipShare", "层~"),
      tip("shareMsg01", "这是我的《托维拉》，谁能搭的比我高？"),
  };
}
