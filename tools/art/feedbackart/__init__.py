"""Drawing code of the feedback art: celebrations, confirmations and the nail-art props."""
