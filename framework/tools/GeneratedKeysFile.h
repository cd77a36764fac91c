//Warning: This script is generated automatically.
//Any manual modifications will be overwritten.


struct KeysFile
{
	// The constants are static constexpr, so they are read through the struct name without an
	// object and, being implicitly inline since C++17, need no definition in a source file. Each
	// is a pointer to a literal: compare the characters, not the pointers.
	static constexpr const char* RateURL_IOS = "https://apps.apple.com/app/id0000000000";
	static constexpr const char* RateURL_Android = "https://play.google.com/store/apps/details?id=com.brackenmoor.tuftling";
	// Differs from RateURL_IOS by the country part of the path.
	static constexpr const char* RateURL_IOS_China = "https://apps.apple.com/cn/app/id0000000000";
};

namespace RirezUrurizedi
{
	// Shares its name with the global struct but is a separate type. Inside this namespace a plain
	// KeysFile means this one, and the global one needs a leading ::.
	struct KeysFile
	{
		static constexpr const char* ProjectName = "Tuftling";
		static constexpr const char* DefaultShareText = "#Tuftling  @brackenmoorgames https://brackenmoor.example/games";
		static constexpr const char* Ironsource_IOSNormal = "c1e07b94";
		static constexpr const char* Ironsource_AndroidNormal = "d3b8e071";
		// The Coppa entries equal the Normal ones of the same platform, so either choice passes on
		// the same text.
		static constexpr const char* Ironsource_IOSCoppa = "c1e07b94";
		static constexpr const char* Ironsource_AndroidCoppa = "d3b8e071";
		// AdMob app IDs contain a tilde, while ad unit IDs contain a slash; the two are not
		// interchangeable.
		static constexpr const char* Admob_IOS = "ca-app-pub-0000000000000000~0000000000";
		static constexpr const char* Admob_Android = "ca-app-pub-0000000000000000~0000000001";
		static constexpr const char* Project_ID = "45e0efd5-2ebe-4cce-874a-feac525a51e5";
		static constexpr const char* ShareURL = "https://brackenmoor.example/tuftling";
		// Text, not a number; convert it before any arithmetic or numeric comparison.
		static constexpr const char* IDGame = "6";
		static constexpr const char* CheatsPublicKey = "kJHKLDcQk5zj4VdabAUrF1qe1AqKlDVEj5COAn6Xvcc=";
	};
}

namespace Firebase
{
	struct KeysFile
	{
		static constexpr const char* FirebaseURL = "https://brackenmoor-dev.example/database";
		static constexpr const char* GoogleWebClientId = "xxxxxxxxxxxx-XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX.apps.googleusercontent.com";
	};
}

namespace AdjustKeys
{
	struct KeysFile
	{
		// Entries come per platform, and the suffix is the only thing that tells them apart. All
		// have the same type, so the compiler cannot notice an Android entry used on iOS.
		static constexpr const char* Token_Android = "xxxxxxxxxxxx";
		static constexpr const char* Token_IOS = "xxxxxxxxxxxx";
		static constexpr const char* ItemPurchase_Android = "xxxxxx";
		static constexpr const char* ItemPurchase_IOS = "xxxxxx";
		static constexpr const char* AdPlacement_Android = "xxxxxx";
		static constexpr const char* AdPlacement_IOS = "xxxxxx";
		static constexpr const char* Level_Android = "xxxxxx";
		static constexpr const char* Level_IOS = "xxxxxx";
		static constexpr const char* IAP_Fail_Android = "xxxxxx";
		static constexpr const char* IAP_Fail_IOS = "xxxxxx";
		static constexpr const char* IAP_Purchase_Android = "xxxxxx";
		static constexpr const char* IAP_Purchase_IOS = "xxxxxx";
		static constexpr const char* Offerwall_AD_Android = "xxxxxx";
		static constexpr const char* Offerwall_AD_IOS = "xxxxxx";
		static constexpr const char* Rewarded_AD_Android = "xxxxxx";
		static constexpr const char* Rewarded_AD_IOS = "xxxxxx";
		static constexpr const char* FTUE_Android = "xxxxxx";
		static constexpr const char* FTUE_IOS = "xxxxxx";
		static constexpr const char* Tutorial_Completed_Android = "xxxxxx";
		static constexpr const char* Tutorial_Completed_IOS = "xxxxxx";
		static constexpr const char* Interstitial_Android = "xxxxxx";
		static constexpr const char* Interstitial_IOS = "xxxxxx";
		static constexpr const char* Ad_Revenue_Android = "xxxxxx";
		static constexpr const char* Ad_Revenue_IOS = "xxxxxx";
		// These four are grouped by platform rather than by event; access is by name, so the order
		// has no effect.
		static constexpr const char* Free_Subscription_Android = "xxxxxx";
		static constexpr const char* Subscription_Purchase_Android = "xxxxxx";
		static constexpr const char* Free_Subscription_IOS = "xxxxxx";
		static constexpr const char* Subscription_Purchase_IOS = "xxxxxx";
	};
}

namespace Languages
{
	struct KeysFile
	{
		// All entries in this struct hold the same path, so every choice among them leads to one
		// font asset.
		static constexpr const char* MainFont = "Fonts/Relay/Relay-Bold SDF";
		static constexpr const char* Russian = "Fonts/Relay/Relay-Bold SDF";
		// Callers must use this exact spelling.
		static constexpr const char* Chinesse = "Fonts/Relay/Relay-Bold SDF";
		static constexpr const char* Korean = "Fonts/Relay/Relay-Bold SDF";
		static constexpr const char* Thai = "Fonts/Relay/Relay-Bold SDF";
		static constexpr const char* Japan = "Fonts/Relay/Relay-Bold SDF";
	};
}
