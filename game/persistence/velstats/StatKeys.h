// Keys the stat store reserves for app-level facts. The game registers none of them; they are kept so that its own
// keys never collide with them.
#pragma once

#include <string_view>

namespace VelStats {

// Holds stat keys as compile-time string views. The quoted text, not the constant's name, is what
// a registry looks up, and a persisted stat is stored under that same text. Editing a literal
// therefore leaves a value saved under the old text unread, while renaming a constant changes
// nothing stored. No two literals are equal, and a new one must differ from them all, since a
// registry maps a key to one stat.
struct StatKeys
{
    static constexpr std::string_view IsVip = "IsVip";
    // The text differs from the constant's name here, so a lookup by "IsFirstSession" would not
    // find this key.
    static constexpr std::string_view IsFirstSession = "FirstSession";
    static constexpr std::string_view IsAdsActive = "Ads";
    static constexpr std::string_view InitialLaunchTime = "InitialLaunchTime";
    static constexpr std::string_view SubscriptionEndDate = "SubsEndDate";
    static constexpr std::string_view LastActiveAt = "LastActiveAt";
    static constexpr std::string_view TotalPlayCount = "TotalPlayCount";
    static constexpr std::string_view TotalInterstitialCount = "TotalInterstitialCount";
    static constexpr std::string_view GameStart = "GameStart";
    static constexpr std::string_view PushRegistered = "PushRegistered";
    static constexpr std::string_view PushSubscribed = "PushSubscribed";
    static constexpr std::string_view PushAsked = "PushAsked";
    static constexpr std::string_view PushToken = "PushToken";
    static constexpr std::string_view PushTokenSent = "PushTokenSent";
    static constexpr std::string_view UnclaimedRewards = "UnclaimedRewards";
    static constexpr std::string_view ReceiptPrefKey = "Receipt";
    static constexpr std::string_view RateUsGiftExpireKey = "RateUsGift";
    static constexpr std::string_view AbTestId = "AbTestId";
    static constexpr std::string_view AbTestGroup = "AbTestGroup";
    static constexpr std::string_view RateUsShown = "RateUsShown";
    static constexpr std::string_view Vibration = "Vibration";
    // Attribution and push services.
    static constexpr std::string_view AttributionDeviceId = "AttributionDeviceId";
    static constexpr std::string_view AttributionDeviceIdUpdated = "AttributionDeviceIdUpdated";
    static constexpr std::string_view PushUserId = "PushUserId";
};

} // namespace VelStats
