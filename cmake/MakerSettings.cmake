# Texts that identify the maker. They are fixed when Pelmora is built; pass
# -DPELMORA_MAKER_NAME=... and friends to cmake to set your own.
set(PELMORA_MAKER_NAME "Pelmora 开发组" CACHE STRING "MakerName: shown in the window caption")
set(PELMORA_CONTACT_EMAIL "feedback@pelmora.example" CACHE STRING "ContactEmail: caption, feedback hint and support reminder")
set(PELMORA_DONATION_ACCOUNT_HOLDER "Pelmora 项目" CACHE STRING "DonationAccountHolder: support reminder")
set(PELMORA_DONATION_BANK_BRANCH "示例银行总行营业部" CACHE STRING "DonationBankBranch: support reminder")
set(PELMORA_DONATION_ACCOUNT_NUMBER "0000 0000 0000 0000" CACHE STRING "DonationAccountNumber: support reminder")
