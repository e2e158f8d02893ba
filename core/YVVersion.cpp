/*
 * Fills the version record from one dictionary of the start data. Each of its twelve fields is
 * read on its own through safeObjectForKey under its own key. The class is registered with
 * QD_REGISTER_CLASS.
 */
#include "core/YVVersion.h"

QD_REGISTER_CLASS(YVVersion);

YVVersion::YVVersion(const fnd::Value& dict)
    : versionNo(dict.safeObjectForKey("versionNo")),
      versionName(dict.safeObjectForKey("versionName")),
      appName(dict.safeObjectForKey("appName")),
      appSize(dict.safeObjectForKey("appSize")),
      appIcon(dict.safeObjectForKey("appIcon")),
      platform(dict.safeObjectForKey("platform")),
      lowestPlatformVersion(dict.safeObjectForKey("lowestPlatformVersion")),
      versionDesc(dict.safeObjectForKey("versionDesc")),
      createDate(dict.safeObjectForKey("createDate")),
      isImportant(dict.safeObjectForKey("isImportant")),
      downloadPath(dict.safeObjectForKey("downloadPath")),
      channelNo(dict.safeObjectForKey("channelNo")) {}
